#include "DictionaryEditorFixture.h"

#include "ProgressGauge.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

namespace {

QAccessibleInterface *reading(QWidget *widget)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(read, nullptr);
    return read;
}

QString nameOf(QWidget *widget)
{
    QAccessibleInterface *read = reading(widget);
    return read != nullptr ? read->text(QAccessible::Name) : QString();
}

} // namespace

// Whatever Tab stops at says what it is; group boxes and the separator keep
// their place in the keyboard order but never take the focus themselves.
TEST_F(EditorTest, Accessibility_FocusStopsOnlyAtNamedControls)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(reading(mainWindow.get())->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(mainWindow.get()), QStringLiteral("Merkulon 1.02a - 04.06.2005"));

    int stops = 0;
    for (QWidget *window : QList<QWidget *>{mainWindow.get(), &mainWindow->solutionWindow(),
                                            &mainWindow->pictureViewer(), &mainWindow->dictionaryEditor()}) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QWidget *owner = w->window(); // the dictionary list's pop-up belongs to the list's window
            if (owner->windowType() == Qt::Popup && owner->parentWidget() != nullptr)
                owner = owner->parentWidget()->window();
            if (owner != window)
                continue;
            SCOPED_TRACE(w->objectName().toStdString() + " in " + window->objectName().toStdString());
            const bool container =
                qobject_cast<QGroupBox *>(w) != nullptr || w->objectName() == QStringLiteral("Panel1");
            const bool takesFocus = (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr;
            EXPECT_FALSE(container && takesFocus);
            if (!takesFocus)
                continue;
            ++stops;
            EXPECT_FALSE(nameOf(w).isEmpty());
        }
    }
    EXPECT_GE(stops, 30); // every control of the four windows
    EXPECT_EQ(nameOf(mainWindow->dicwahl().view()), QStringLiteral("Wörterbuch"));
}

// "richtig: 1", not "1": each number is read with its caption, and the
// gauge with the percentage it shows.
TEST_F(MainWindowTest, Accessibility_NumbersReadWithTheirCaptions)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    EXPECT_EQ(nameOf(widget<QLabel>("gc")), QStringLiteral("richtig: - -"));
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(nameOf(widget<QLabel>("dc")), QStringLiteral("Wörterbuch: 3 Einträge"));

    dialogs.defaultModalHandler = [](QDialog &) { return 0; };
    click("starten");
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("falsch"));
    click("weiter");
    EXPECT_EQ(nameOf(widget<QLabel>("gc")), QStringLiteral("richtig: 0"));
    EXPECT_EQ(nameOf(widget<QLabel>("sc")), QStringLiteral("falsch: 1"));
    EXPECT_EQ(nameOf(widget<QLabel>("leistung")), QStringLiteral("Leistung: ") + text("leistung"));
    QAccessibleInterface *gauge = reading(widget<ProgressGauge>("fortschritt"));
    EXPECT_EQ(gauge->text(QAccessible::Value), QStringLiteral("33%"));
    EXPECT_EQ(gauge->valueInterface()->currentValue().toInt(), 33);
    EXPECT_EQ(gauge->valueInterface()->maximumValue().toInt(), 100);
}

// A dictionary without any line leaves the directions without caption at
// the first load of a run: they read as the directions they are.
TEST_F(MainWindowTest, Accessibility_DirectionsWithoutCaptionReadAsDirections)
{
    writeFile(QStringLiteral("leer.dic"), QStringLiteral("\n\n"));
    start();
    choose(QStringLiteral("leer.dic"));
    EXPECT_TRUE(widget<QRadioButton>("abfr1")->text().isEmpty());
    EXPECT_EQ(nameOf(widget<QRadioButton>("abfr1")), QStringLiteral("Richtung 1"));
    EXPECT_EQ(nameOf(widget<QRadioButton>("abfr2")), QStringLiteral("Richtung 2"));
}

// Each of the three picture boxes says what it shows and opens the viewer
// as a click does: by Enter, by Space and by a screen reader's default
// action. The viewer's picture is named after its file.
TEST_F(EditorTest, Accessibility_PictureBoxesOpenTheViewerWithoutAMouse)
{
    writeFile(QStringLiteral("a.dic"),
              QStringLiteral(
                  "[A]\t[B]\t[C]\t[D]\n\nHaus\thouse\tGebäude\thaus.bmp\nBaum\ttree\tPflanze\thaus.bmp\n"));
    writePicture(QStringLiteral("a_dic/haus.bmp"));
    start();

    QStringList viewerPictures;
    const auto openEveryWay = [&](ImageControl &box) {
        SCOPED_TRACE(box.accessibleName().toStdString());
        EXPECT_EQ(reading(&box)->role(), QAccessible::Graphic);
        EXPECT_EQ(box.focusPolicy(), Qt::TabFocus); // a click leaves the focus in the answer
        const qsizetype before = viewerPictures.size();
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Space);
        reading(&box)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewerPictures.size() == before + 3; }, 2000));
    };
    QStringList boxes;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (qobject_cast<PictureViewer *>(&window) != nullptr) {
            viewerPictures << nameOf(window.findChild<ImageControl *>(QStringLiteral("i_pic")));
        } else if (qobject_cast<SolutionWindow *>(&window) != nullptr) {
            auto *box = window.findChild<ImageControl *>(QStringLiteral("i_pic"));
            boxes << nameOf(box);
            openEveryWay(*box);
        }
        return 0;
    };
    choose(QStringLiteral("a.dic"));
    click("starten");
    boxes << nameOf(widget<ImageControl>("i_pic"));
    openEveryWay(*widget<ImageControl>("i_pic"));
    click("weiter");
    click("abbrechen");

    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        boxes << nameOf(in<ImageControl>(e, "i_pic"));
        openEveryWay(*in<ImageControl>(e, "i_pic"));
        e.close();
    });
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Bild zur Frage"), QStringLiteral("Bild zur Lösung"),
                                  QStringLiteral("Bild des Eintrags")}));
    EXPECT_EQ(viewerPictures, QStringList(9, QStringLiteral("haus.bmp")));
}
