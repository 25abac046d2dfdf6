/*
 * Plays the same two-entry quiz twice, first with the picture alone and then with term and
 * picture, and compares what the enlarged picture reveals before and after the answer. One modal
 * handler serves both window types and collects titles, accessible names and the answer shown.
 * Each question must leave two viewer records: the question's first, the solution's second.
 */
#include "ImageControl.h"
#include "MainWindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

QString readName(QWidget *widget)
{
    // A widget without an accessible interface yields an empty name, which then fails the
    // comparison instead of crashing the test.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    return read != nullptr ? read->text(QAccessible::Name) : QString();
}

} // namespace

// A picture-only question: the enlarged picture names neither its path nor
// its file, which is named after the answer; once answered, the solution
// window shows the answer as typed and its picture's viewer the path again.
TEST_F(MainWindowTest, PictureOnlyQuestion_ViewerTitleGivesNothingAway)
{
    writeFile(QStringLiteral("bilder.dic"), QStringLiteral("[A]\t[B]\t[C]\t[D]\n\n"
                                                           "der Apfel\tapple\tObst\tder Apfel.png\n"
                                                           "die Birne\tpear\tObst\tdie Birne.png\n"));
    start();
    choose(QStringLiteral("bilder.dic"));
    ASSERT_TRUE(QDir().mkpath(toQString(session->location().bildpfad)));
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::red);
    for (int entry : {0, 1})
        ASSERT_TRUE(png.save(toQString(session->picturePath(entry)), "PNG"));

    struct Seen
    {
        QString title, name;
    };
    std::vector<Seen> viewer;
    QString answerShown, answerRead;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (auto *shown = qobject_cast<PictureViewer *>(&window)) {
            EXPECT_TRUE(shown->i_pic().hasPicture());
            viewer.push_back({window.windowTitle(), readName(&shown->i_pic())});
        } else if (qobject_cast<SolutionWindow *>(&window) != nullptr) {
            auto *answer = window.findChild<QLabel *>(QStringLiteral("deineantwort"));
            answerShown = answer->text();
            answerRead = readName(answer);
            // This click opens the viewer from inside the solution window, so the handler is
            // entered again and adds its record before this call returns.
            QTest::mouseClick(window.findChild<ImageControl *>(QStringLiteral("i_pic")), Qt::LeftButton);
        }
        return 0;
    };
    const QRegularExpression untold(QStringLiteral("^Bild - dagestellt: \\d+\\*\\d+$"));
    for (const bool pictureOnly : {true, false}) {
        widget<QCheckBox>("nurbildzeigen")->setChecked(pictureOnly);
        click("starten");
        for (int question = 0; question < 2; ++question) {
            SCOPED_TRACE(
                std::string(pictureOnly ? "picture only, question " : "term and picture, question ") +
                std::to_string(question));
            viewer.clear();
            // The path has to be read before "weiter", which moves the quiz on to another entry.
            const QString picture = toQString(session->picturePath(session->askedEntry()));
            QTest::mouseClick(widget<ImageControl>("i_pic"), Qt::LeftButton);
            // The leading blank shows that the answer is kept as typed; it is why two blanks
            // follow "Antwort:" in the name expected below.
            QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral(" Apfl"));
            click("weiter");
            // Stops here if a viewer did not open, since both records are indexed below.
            ASSERT_EQ(viewer.size(), 2u);
            if (pictureOnly) {
                EXPECT_TRUE(untold.match(viewer[0].title).hasMatch()) << viewer[0].title.toStdString();
                EXPECT_EQ(viewer[0].name, QStringLiteral("Bild"));
            } else {
                EXPECT_EQ(viewer[0].name, QFileInfo(picture).fileName());
            }
            // Answered: the solution's picture says where it is, as it always
            // did, at the same size.
            EXPECT_TRUE(viewer[1].title.startsWith(picture + QStringLiteral(" - dagestellt: ")))
                << viewer[1].title.toStdString();
            // Cutting the path off the solution's title leaves the size part, so " - dagestellt:
            // W*H" must follow "Bild" or the path with the same W and H in both viewers.
            EXPECT_EQ(viewer[0].title,
                      (pictureOnly ? QStringLiteral("Bild") : picture) + viewer[1].title.mid(picture.size()));
            EXPECT_EQ(answerShown, QStringLiteral(" Apfl"));
            EXPECT_EQ(answerRead, QStringLiteral("deine Antwort:  Apfl"));
        }
    }
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")).size(), 2); // "Test beendet!" twice
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}
