#pragma once

#include <QFileDialog>
#include <QString>

#include <optional>

class Dialogs;
class QLabel;
class QShowEvent;

// The picture choice of the editor: an open-file dialog with the picture
// filters and a preview of the picture under the cursor. It lives as long as
// its window and remembers the filter and the file name chosen last; it opens
// in the folder it is given every time and accepts names of files that do not
// exist.
class PictureDialog : public QFileDialog
{
    Q_OBJECT

  public:
    explicit PictureDialog(Dialogs &dialogs, QWidget *parent = nullptr);

    // Shows the dialog modally in folder; the chosen file's full path, or
    // nullopt when cancelled.
    std::optional<QString> choose(const QString &folder);

    // The filter labels in their order; each label's patterns stand in its
    // parentheses, separated by ";".
    static QStringList filterLabels();

    QLabel &preview() { return *m_preview; }

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void fitColumns();
    void applyFilter(const QString &label);
    void showPreview(const QString &path);

    Dialogs &m_dialogs;
    QLabel *m_preview = nullptr;
    QString m_filter;
    QString m_fileName;
};
