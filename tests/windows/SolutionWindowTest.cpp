#include "SolutionWindow.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "PictureLoader.h"
#include "PictureViewer.h"
#include "QtStrings.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// The solution window with the viewer it fits pictures with, on one entry.
class SolutionWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        daten.bildpfad = "/nirgends/x_dic";
        daten.worte = {{"Haus", "house", "Gebäude", ""}, {" Tür ", "door", "", ""}};
        daten.pos = 0;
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
        loesung.anzeigen(right);
        return stillOpen;
    }

    template <typename T> T *child(const char *name) const
    {
        auto *w = loesung.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScriptedDialogs dialogs;
    Datenrec daten;
    pictures::PictureLoader pictures;
    PictureViewer viewer{pictures, dialogs};
    SolutionWindow loesung{daten, viewer, pictures, dialogs};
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
