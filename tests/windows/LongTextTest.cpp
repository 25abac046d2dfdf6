#include "EditorFixture.h"

#include <QRadioButton>

namespace {

const QString kSentence =
    QStringLiteral("captain of the Danube steamship company and some more words to make it long enough");

// Ten megabytes in one field: a dictionary line has no length limit.
QString huge()
{
    return QStringLiteral("lang ").repeated(2'000'000);
}

} // namespace

// A question wider than its field shows its beginning; a question or a
// direction of megabytes is laid out only as far as the window shows it.
TEST_F(MainWindowTest, LongTexts_ShowTheirBeginningAndOnlyWhatFits)
{
    writeFile(QStringLiteral("lang.dic"), QLatin1Char('[') + huge() +
                                              QStringLiteral("]\t[Englisch]\t[]\n\n") +
                                              QStringLiteral("Kapitän\t") + kSentence + QLatin1Char('\n') +
                                              QStringLiteral("Wort\t") + huge() + QLatin1Char('\n'));
    start();
    choose(QStringLiteral("lang.dic"));
    const QRadioButton *direction = widget<QRadioButton>("abfr1");
    EXPECT_TRUE(direction->text().startsWith(QStringLiteral("[lang lang")));
    EXPECT_LE(direction->text().size(), Mainform->width());

    click("starten"); // two entries are asked in their order
    const QLineEdit *frage = widget<QLineEdit>("frage");
    EXPECT_EQ(frage->text(), kSentence);
    EXPECT_GT(frage->fontMetrics().horizontalAdvance(kSentence), frage->width());
    EXPECT_EQ(frage->cursorPosition(), 0);

    QTest::keyClick(widget<QLineEdit>("antwort"), Qt::Key_Return);
    EXPECT_TRUE(huge().startsWith(frage->text()));
    EXPECT_GE(frage->fontMetrics().horizontalAdvance(frage->text()), frage->width());
    EXPECT_LE(frage->text().size(), frage->width());
    EXPECT_EQ(frage->cursorPosition(), 0);
}

// Every field of the editor shows the beginning of its text, and the
// position reads whole at the right margin however large the dictionary.
TEST_F(EditorTest, LongTexts_ShowTheirBeginningAndThePositionStaysWhole)
{
    const QString longLabel = QStringLiteral("[Deutsch, wie man es in Wien spricht]");
    const QString longText = kSentence + QLatin1Char(' ') + kSentence;
    writeFile(QStringLiteral("a.dic"), longLabel + QLatin1Char('\t') + longLabel +
                                           QStringLiteral("\t[]\n\n") + longText + QLatin1Char('\t') +
                                           longText + QLatin1Char('\t') + longText + QLatin1Char('\t') +
                                           longText + QLatin1Char('\n'));
    start();
    edit(QStringLiteral("a.dic"), [&](Tdicedit &e) {
        for (const char *name : {"s1_eingabe", "s2_eingabe", "inf_eingabe", "pic_eingabe",
                                 "sprachbez1_eingabe", "sprachbez2_eingabe"}) {
            SCOPED_TRACE(name);
            const QLineEdit *f = field(e, name);
            EXPECT_GT(f->fontMetrics().horizontalAdvance(f->text()), f->width());
            EXPECT_EQ(f->cursorPosition(), 0);
        }

        daten().worte.resize(100'001);
        daten().pos = 99'999;
        press(e, "next");
        const QLabel *pos = in<QLabel>(e, "poslabel");
        EXPECT_EQ(pos->text(), QStringLiteral("aktueller Datensatz: 100000"));
        EXPECT_LE(pos->sizeHint().width(), pos->width());
        EXPECT_EQ(pos->geometry().right(), field(e, "s1_eingabe")->geometry().right());
        for (const QWidget *other : e.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == pos || other->isWindow() || !other->isVisible())
                continue;
            EXPECT_FALSE(pos->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
        e.close();
    });
    EXPECT_EQ(editorRuns, 1);
}
