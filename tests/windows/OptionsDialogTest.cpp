#include "OptionsDialog.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The boxes top to bottom, each with the option it sets.
struct Box
{
    const char *name;
    const char *caption;
    bool Options::*option;
    bool quiz::JudgingOptions::*judging;
};

bool &optionOf(Options &options, const Box &box)
{
    return box.judging != nullptr ? options.judging.*box.judging : options.*box.option;
}

const Box kBoxes[] = {
    {"nurganzeantworten", "Nur ganze Antworten", nullptr, &quiz::JudgingOptions::wholeAnswersOnly},
    {"letzteswoerterbuchladen", "Zuletzt benutztes Wörterbuch laden", &Options::loadLastDictionary, nullptr},
    {"uebersichtbeimstart", "Übersicht beim Start zeigen", &Options::overviewAtStart, nullptr},
};

// Options the dialog has no box for, which must come out as they went in.
Options someOptions()
{
    Options options;
    options.judging.ignoreAccents = true;
    options.readQuestions = true;
    options.lastDictionary = {"Englisch.dic", 2};
    options.overviewAtStart = true;
    return options;
}

class OptionsDialogTest : public ::testing::Test
{
  protected:
    // Opens the dialog on `options` and runs `whileOpen` in it; the options
    // it told of, in order.
    std::vector<Options> open(const Options &options, const std::function<void(QDialog &)> &whileOpen)
    {
        OptionsDialog dialog(options, dialogs);
        std::vector<Options> told;
        QObject::connect(&dialog, &OptionsDialog::optionsChanged,
                         [&told](const Options &changed) { told.push_back(changed); });
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            whileOpen(window);
            return window.result();
        });
        dialog.anzeigen();
        EXPECT_TRUE(dialogs.modalHandlers.empty());
        EXPECT_FALSE(dialog.isVisible());
        if (!told.empty()) {
            EXPECT_EQ(dialog.options(), told.back());
        }
        return told;
    }

    template <typename T> static T *child(QDialog &window, const char *name)
    {
        auto *w = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScriptedDialogs dialogs;
};

// Titled "Optionen", three boxes captioned and named for the screen reader
// as they read, showing the options given, and "schließen"; Tab goes from
// the first box down and round.
TEST_F(OptionsDialogTest, ShowsTheOptionsInBoxesReachedTopToBottom)
{
    const std::vector<Options> told = open(someOptions(), [](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Optionen"));
        QStringList order;
        QWidget *first = window.focusWidget();
        for (QWidget *stop = first; stop != nullptr && order.size() < 10;) {
            order << stop->objectName();
            QTest::keyClick(stop, Qt::Key_Tab);
            stop = window.focusWidget();
            if (stop == first)
                break;
        }
        EXPECT_EQ(order,
                  (QStringList{QStringLiteral("nurganzeantworten"), QStringLiteral("letzteswoerterbuchladen"),
                               QStringLiteral("uebersichtbeimstart"), QStringLiteral("schliessen")}));
        Options shown = someOptions();
        for (const Box &box : kBoxes) {
            SCOPED_TRACE(box.name);
            auto *check = child<QCheckBox>(window, box.name);
            EXPECT_EQ(check->text(), QString::fromUtf8(box.caption));
            EXPECT_EQ(check->accessibleName(), check->text());
            EXPECT_EQ(check->isChecked(), optionOf(shown, box));
        }
        auto *schliessen = child<QPushButton>(window, "schliessen");
        EXPECT_EQ(schliessen->text(), QStringLiteral("schließen"));
        EXPECT_EQ(schliessen->accessibleName(), schliessen->text());
    });
    EXPECT_TRUE(told.empty());
}

// Each box, ticked by a click or by Space after Tab, tells the options at
// once with that one changed, and again when unticked; the dialog then
// closes by Escape or by "schließen".
TEST_F(OptionsDialogTest, EachBoxTakesEffectAtOnce)
{
    const std::function<void(QDialog &)> closers[] = {
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); },
        [](QDialog &window) { QTest::mouseClick(child<QPushButton>(window, "schliessen"), Qt::LeftButton); },
    };
    for (int tabs = 0; tabs < 3; ++tabs) {
        const Box &box = kBoxes[tabs];
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(box.name) + (byKey ? " by key" : " by mouse"));
            const Options before = someOptions();
            const std::vector<Options> told = open(before, [&](QDialog &window) {
                auto *check = child<QCheckBox>(window, box.name);
                for (int click = 0; click < 2; ++click) {
                    if (byKey) {
                        child<QCheckBox>(window, "nurganzeantworten")->setFocus();
                        for (int t = 0; t < tabs; ++t)
                            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
                        ASSERT_EQ(window.focusWidget(), check);
                        QTest::keyClick(check, Qt::Key_Space);
                    } else {
                        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
                    }
                }
                closers[byKey ? 0 : 1](window);
                EXPECT_FALSE(window.isVisible());
            });
            Options flipped = before;
            optionOf(flipped, box) = !optionOf(flipped, box);
            EXPECT_EQ(told, (std::vector<Options>{flipped, before}));
        }
    }
}

// Fixed in size, and wide and tall enough for every text at the scale of
// the screen (run once more at scale factor 2).
TEST_F(OptionsDialogTest, Layout_CutsNoTextOff)
{
    open(Options{}, [](QDialog &window) {
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(button->sizeHint().height(), button->height());
            EXPECT_LE(button->geometry().right(), window.width() - 1);
            EXPECT_LE(button->geometry().bottom(), window.height() - 1);
        }
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    });
}

} // namespace
