#include "SolutionWindow.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "PictureLoader.h"
#include "PictureViewer.h"
#include "QtStrings.h"
#include "ScriptedDialogs.h"
#include "Speech.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace {

// The text a label shows, with each character marked in red and underlined
// in brackets.
QString marked(const QLabel &label)
{
    QTextDocument document;
    document.setHtml(label.text());
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const bool mark = format.fontUnderline() && format.foreground().color() == QColor(0xc0, 0, 0);
            for (const QChar c : fragment.fragment().text())
                shown += mark ? QLatin1Char('[') + c + QLatin1Char(']') : QString(c);
        }
    }
    return shown;
}

// The solution window with the viewer it fits pictures with, on one entry.
class SolutionWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        daten.bildpfad = "/nirgends/x_dic";
        daten.worte = {{"Haus", "house", "Gebäude", ""}, {" Tür ", "door", "", ""}};
        daten.pos = 0;
        // As the main window does: its viewer shows what the window asks for.
        QObject::connect(&loesung, &SolutionWindow::pictureRequested, &viewer,
                         [this](const QString &path) { viewer.anzeigen(path); });
    }

    // The answer to entry pos judged right or wrong.
    quiz::JudgedAnswer judged(bool right) const
    {
        return {
            daten.pos, dic::Direction::First, {right ? quiz::Verdict::Right : quiz::Verdict::Wrong, {}}, {}};
    }

    // Shows the window for the answer, as the main window does: with the
    // entry answered and its picture.
    bool open(const quiz::JudgedAnswer &answer, const QString &typed = {})
    {
        const wortrec &entry = daten.worte.at(static_cast<std::size_t>(answer.entry));
        return loesung.anzeigen(answer, entry, picturePath(daten.bildpfad, entry.pic), typed);
    }

    // Opens the window for entry pos and runs `whileOpen` on it; returns
    // whether the window was still open afterwards.
    bool showAndRun(bool right, const std::function<void(QDialog &)> &whileOpen)
    {
        bool stillOpen = false;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            whileOpen(window);
            stillOpen = window.isVisible();
            return window.result();
        });
        open(judged(right));
        return stillOpen;
    }

    // The same for an answer almost right: the term typed, s1 or s2, and the
    // places where it differed.
    void showAndRunTypo(bool inS1, const std::vector<std::size_t> &places,
                        const std::function<void(QDialog &)> &whileOpen)
    {
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            whileOpen(window);
            return window.result();
        });
        EXPECT_FALSE(open({daten.pos,
                           inS1 ? dic::Direction::First : dic::Direction::Second,
                           {quiz::Verdict::AlmostRight, places},
                           {}}));
    }

    template <typename T> T *child(const char *name) const
    {
        auto *w = loesung.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScriptedDialogs dialogs;
    // The dictionary's entries, where its pictures are and the entry answered.
    struct
    {
        std::string bildpfad;
        Wortliste worte;
        std::int32_t pos = 0;
    } daten;
    pictures::PictureLoader pictures;
    PictureViewer viewer{pictures, dialogs};
    speech::Speech noSpeech{QString()}; // a run without speech
    SolutionWindow loesung{pictures, dialogs, noSpeech};
};

TEST_F(SolutionWindowTest, Verdict_ShowsCaptionFaceAndBothTerms)
{
    struct Case
    {
        bool right;
        int pos;
        QString caption, l1, l2, l3;
    };
    const Case cases[] = {
        {true, 0, QStringLiteral("richtig"), QStringLiteral("Haus"), QStringLiteral("house"),
         QStringLiteral("Gebäude")},
        {false, 1, QStringLiteral("leider falsch"), QStringLiteral(" Tür "), QStringLiteral("door"),
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        daten.pos = c.pos;
        showAndRun(c.right, [&](QDialog &window) {
            EXPECT_EQ(window.windowTitle(), c.caption);
            EXPECT_EQ(child<QLabel>("I_Gut")->isVisible(), c.right);
            EXPECT_EQ(child<QLabel>("i_schlecht")->isVisible(), !c.right);
            EXPECT_EQ(child<QLabel>("L1")->text(), c.l1);
            EXPECT_EQ(child<QLabel>("L2")->text(), c.l2);
            EXPECT_EQ(child<QLabel>("L3")->text(), c.l3);
            EXPECT_EQ(window.size(), QSize(792, 190));
        });
    }
    // An entry without picture shows none and reports nothing.
    EXPECT_FALSE(child<ImageControl>("i_pic")->hasPicture());
    EXPECT_TRUE(dialogs.shown.empty());
}

// A term grows to the window's edge and is cut there; of a term of
// megabytes only as much as the window can show is laid out.
TEST_F(SolutionWindowTest, Terms_GrowWithTheirTextOnOneLine)
{
    const std::string longTerm(120, 'W');
    const QString huge = QStringLiteral("lang ").repeated(2'000'000);
    daten.worte[0].s1 = longTerm;
    daten.worte[0].s2 = toUtf8(huge);
    showAndRun(true, [&](QDialog &) {
        const QLabel *l1 = child<QLabel>("L1");
        EXPECT_EQ(l1->text(), toQString(longTerm));
        EXPECT_GT(l1->fontMetrics().horizontalAdvance(l1->text()), 792 - l1->x());
        EXPECT_EQ(l1->geometry().right(), 792 - 1); // cut by the window's edge
        EXPECT_LT(l1->height(), 2 * l1->fontMetrics().height());
        EXPECT_TRUE(l1->font().bold());
        EXPECT_EQ(l1->font().pointSize(), 10);

        const QLabel *l2 = child<QLabel>("L2");
        EXPECT_TRUE(huge.startsWith(l2->text()));
        EXPECT_GE(l2->fontMetrics().horizontalAdvance(l2->text()), 792 - l2->x());
        EXPECT_LE(l2->text().size(), 792);
        EXPECT_EQ(l2->geometry().right(), 792 - 1);
    });
}

// ok has the focus: Enter and Space close the window, as do ok and the
// close box; Escape does nothing.
TEST_F(SolutionWindowTest, Keys_EnterSpaceAndCloseBoxCloseEscapeDoesNot)
{
    struct Case
    {
        const char *name;
        std::function<void(QDialog &)> act;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", [](QDialog &w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"Enter", [](QDialog &w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }, true},
        {"Space", [](QDialog &w) { QTest::keyClick(w.focusWidget(), Qt::Key_Space); }, true},
        {"ok", [this](QDialog &) { QTest::mouseClick(child<QPushButton>("ok"), Qt::LeftButton); }, true},
        {"close box", [](QDialog &w) { w.close(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool open = showAndRun(false, [&](QDialog &window) {
            EXPECT_EQ(window.focusWidget(), child<QPushButton>("ok"));
            c.act(window);
        });
        EXPECT_EQ(open, !c.closes);
    }
    // Nothing but ok and, after it, "Ich hatte recht" (shown for a wrong
    // answer) and the picture ever takes the focus.
    QWidget *afterOk = child<QPushButton>("ok")->nextInFocusChain();
    while (!(afterOk->focusPolicy() & Qt::TabFocus))
        afterOk = afterOk->nextInFocusChain();
    EXPECT_EQ(afterOk, child<QPushButton>("ichhatterecht"));
    QWidget *afterOverrule = afterOk->nextInFocusChain();
    while (!(afterOverrule->focusPolicy() & Qt::TabFocus))
        afterOverrule = afterOverrule->nextInFocusChain();
    EXPECT_EQ(afterOverrule, child<ImageControl>("i_pic"));
    for (QWidget *w : loesung.findChildren<QWidget *>()) {
        if (w != child<QPushButton>("ok") && w != child<QPushButton>("ichhatterecht") &&
            w != child<ImageControl>("i_pic")) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
        }
    }
}

TEST_F(SolutionWindowTest, PictureClick_OpensTheViewerOnTheEntrysPicture)
{
    daten.worte[0].pic = "haus.jpg";
    QStringList viewer;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        viewer << window.windowTitle();
        return 0;
    };
    showAndRun(true, [&](QDialog &) { QTest::mouseClick(child<ImageControl>("i_pic"), Qt::LeftButton); });
    ASSERT_EQ(viewer.size(), 1);
    EXPECT_TRUE(viewer[0].startsWith(QStringLiteral("/nirgends/x_dic/haus.jpg"))) << viewer[0].toStdString();
}

// "Ich hatte recht" stands beside ok with "leider falsch" only. It comes
// after ok in the keyboard order, and takes Space or a click; Enter means ok
// wherever the focus is.
TEST_F(SolutionWindowTest, IchHatteRecht_OnlyForAWrongAnswerAndEnterStillMeansOk)
{
    struct Case
    {
        const char *name;
        bool right;
        std::function<void(QDialog &)> act;
        bool overruled;
    };
    const auto onOverrule = [this](int key) {
        return [this, key](QDialog &) {
            QPushButton *overrule = child<QPushButton>("ichhatterecht");
            overrule->setFocus(Qt::TabFocusReason);
            QTest::keyClick(overrule, static_cast<Qt::Key>(key));
        };
    };
    const Case cases[] = {
        {"ok", false, [](QDialog &w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }, false},
        {"Enter on it", false, onOverrule(Qt::Key_Return), false},
        {"Space on it", false, onOverrule(Qt::Key_Space), true},
        {"a click on it", false,
         [this](QDialog &) { QTest::mouseClick(child<QPushButton>("ichhatterecht"), Qt::LeftButton); }, true},
        {"Tab from ok", false,
         [](QDialog &w) {
             QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
             QTest::keyClick(w.focusWidget(), Qt::Key_Space);
         },
         true},
        {"right", true, [](QDialog &w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        bool stillOpen = true;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            const QPushButton *overrule = child<QPushButton>("ichhatterecht");
            shown = overrule->isVisible();
            if (shown) {
                EXPECT_EQ(overrule->text(), QStringLiteral("Ich hatte recht"));
                EXPECT_EQ(overrule->geometry(), QRect(499, 160, 137, 25));
                EXPECT_EQ(child<QPushButton>("ok")->geometry(), QRect(354, 160, 137, 25));
            }
            c.act(window);
            stillOpen = window.isVisible();
            return window.result();
        });
        EXPECT_EQ(open(judged(c.right)), c.overruled);
        EXPECT_EQ(shown, !c.right);
        EXPECT_FALSE(stillOpen);
    }
}

// One typo forgiven: "fast richtig" with the smiling face and without
// "Ich hatte recht"; the term typed marks the letters that differed, and
// tells a screen reader how it is spelt. The next solution is plain again.
TEST_F(SolutionWindowTest, AlmostRight_MarksTheLettersThatDiffered)
{
    daten.worte[0] = {"Tisch <&>", "table", "Möbel", ""};
    for (const bool inS1 : {true, false}) {
        SCOPED_TRACE(inS1);
        showAndRun(true, [&](QDialog &) {}); // something shown before
        showAndRunTypo(inS1, inS1 ? std::vector<std::size_t>{1, 2, 6} : std::vector<std::size_t>{4},
                       [&](QDialog &window) {
                           EXPECT_EQ(window.windowTitle(), QStringLiteral("fast richtig"));
                           EXPECT_TRUE(child<QLabel>("I_Gut")->isVisible());
                           EXPECT_FALSE(child<QLabel>("i_schlecht")->isVisible());
                           EXPECT_FALSE(child<QPushButton>("ichhatterecht")->isVisible());
                           QLabel *typed = child<QLabel>(inS1 ? "L1" : "L2");
                           QLabel *other = child<QLabel>(inS1 ? "L2" : "L1");
                           EXPECT_EQ(typed->textFormat(), Qt::RichText);
                           EXPECT_EQ(marked(*typed),
                                     inS1 ? QStringLiteral("T[i][s]ch [<]&>") : QStringLiteral("tabl[e]"));
                           EXPECT_EQ(QAccessible::queryAccessibleInterface(typed)->text(QAccessible::Name),
                                     inS1 ? QStringLiteral("Tisch <&>") : QStringLiteral("table"));
                           EXPECT_EQ(typed->accessibleDescription(),
                                     QStringLiteral("richtig geschrieben: ") +
                                         (inS1 ? QStringLiteral("Tisch <&>") : QStringLiteral("table")));
                           EXPECT_EQ(other->textFormat(), Qt::PlainText);
                           EXPECT_EQ(other->text(),
                                     inS1 ? QStringLiteral("table") : QStringLiteral("Tisch <&>"));
                           EXPECT_TRUE(other->accessibleDescription().isEmpty());
                           EXPECT_LE(typed->sizeHint().width(), typed->width());
                       });
    }
    showAndRun(false, [&](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("leider falsch"));
        EXPECT_EQ(child<QLabel>("L1")->text(), QStringLiteral("Tisch <&>"));
        EXPECT_EQ(child<QLabel>("L2")->text(), QStringLiteral("table"));
        EXPECT_EQ(child<QLabel>("L1")->textFormat(), Qt::PlainText);
        EXPECT_TRUE(child<QLabel>("L1")->accessibleDescription().isEmpty());
    });
}

// The answer as typed, blanks and markup included, beside its caption and
// read with it; a typo's marks stay on the term.
TEST_F(SolutionWindowTest, Answer_ShownAsTypedAndReadWithItsCaption)
{
    daten.worte[0] = {"Tisch", "table", "", ""};
    struct Case
    {
        const char *name;
        QString answer;
        quiz::Judgement judgement;
    };
    const Case cases[] = {
        {"Wrong", QStringLiteral("  Tür <b>"), {quiz::Verdict::Wrong, {}}},
        {"AlmostRight", QStringLiteral("Tsich"), {quiz::Verdict::AlmostRight, {1, 2}}},
        {"Empty", QString(), {quiz::Verdict::Wrong, {}}},
        {"Long", QString(10'000, QLatin1Char('x')), {quiz::Verdict::Wrong, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            auto *caption = child<QLabel>("Label4");
            auto *answer = child<QLabel>("deineantwort");
            EXPECT_EQ(caption->text(), QStringLiteral("deine Antwort:"));
            EXPECT_TRUE(answer->isVisible());
            EXPECT_EQ(answer->textFormat(), Qt::PlainText);
            if (c.answer.size() < 100) {
                EXPECT_EQ(answer->text(), c.answer);
                EXPECT_EQ(QAccessible::queryAccessibleInterface(answer)->text(QAccessible::Name),
                          QStringLiteral("deine Antwort: ") + c.answer);
            }
            EXPECT_LE(answer->geometry().right(), window.width());
            EXPECT_EQ(marked(*child<QLabel>("L1")), c.judgement.verdict == quiz::Verdict::AlmostRight
                                                        ? QStringLiteral("T[i][s]ch")
                                                        : QStringLiteral("Tisch"));
            return window.result();
        });
        open({daten.pos, dic::Direction::First, c.judgement, {}}, c.answer);
    }
}

// The two faces: 40 by 40, 24 bits, white, yellow and dark purple only,
// alike but for the mouth, which smiles on the one and frowns on the other.
TEST(SolutionFaces, AreThreeColouredAndDifferOnlyInTheMouth)
{
    const QImage gut(QStringLiteral(":/I_Gut.bmp"));
    const QImage schlecht(QStringLiteral(":/i_schlecht.bmp"));
    QFile file(QStringLiteral(":/I_Gut.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u); // bits per pixel
    const std::set<QRgb> allowed{qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(51, 0, 51)};
    for (const QImage *face : {&gut, &schlecht}) {
        ASSERT_EQ(face->size(), QSize(40, 40));
        std::set<QRgb> colours;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                colours.insert(face->pixel(x, y) | 0xff000000u);
        EXPECT_EQ(colours, allowed);
    }
    int firstDifferentRow = 40;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (gut.pixel(x, y) != schlecht.pixel(x, y))
                firstDifferentRow = std::min(firstDifferentRow, y);
    EXPECT_GE(firstDifferentRow, 22); // below the eyes
    EXPECT_LT(firstDifferentRow, 40);
    // A smile's middle lies low, a frown's high: the purple of the middle
    // column below the eyes.
    auto mouthTop = [](const QImage &face) {
        for (int y = 22; y < 37; ++y)
            if (face.pixel(19, y) == qRgb(51, 0, 51))
                return y;
        return 40;
    };
    EXPECT_GT(mouthTop(gut), mouthTop(schlecht));
}

} // namespace
