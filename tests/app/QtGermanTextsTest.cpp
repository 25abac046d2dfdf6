#include "QtGermanTexts.h"
#include "Dialogs.h"
#include "PictureDialog.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QString button(const QFileDialog &dialog, QDialogButtonBox::StandardButton which)
{
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    return box != nullptr && box->button(which) != nullptr ? box->button(which)->text() : QString();
}

} // namespace

// The picture choice speaks German in everything Qt makes for it, while the
// program's own texts (its filters) stay as they are.
TEST(QtGermanTexts, MakeThePictureChoiceGerman)
{
    {
        const QtGermanTexts german;
        ASSERT_TRUE(german.loaded()) << "Qt's German translations (qtbase_de.qm) are missing";
        Dialogs dialogs;
        PictureDialog dialog(dialogs);
        EXPECT_EQ(button(dialog, QDialogButtonBox::Open), QStringLiteral("Ö&ffnen"));
        EXPECT_EQ(button(dialog, QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
        EXPECT_EQ(dialog.findChild<QToolButton *>(QStringLiteral("backButton"))->toolTip(),
                  QStringLiteral("Zurück"));
        EXPECT_EQ(dialog.findChild<QToolButton *>(QStringLiteral("toParentButton"))->toolTip(),
                  QStringLiteral("Übergeordnetes Verzeichnis"));
        const QAbstractItemModel *columns = dialog.findChild<QTreeView *>()->model();
        QStringList headers;
        for (int i = 0; i < columns->columnCount(); ++i)
            headers << columns->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Größe"),
                                        QStringLiteral("Typ"), QStringLiteral("Änderungsdatum")}));
        EXPECT_EQ(dialog.nameFilters(), PictureDialog::filterLabels());
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Back"), QStringLiteral("Back"));
}
