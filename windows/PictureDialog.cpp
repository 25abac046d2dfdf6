#include "PictureDialog.h"

#include "Dialogs.h"
#include "LoadedPicture.h"
#include "PosixIo.h"
#include "QtStrings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int kPreviewSide = 160;

// The patterns between the label's parentheses.
QStringList patternsOf(const QString &label)
{
    const qsizetype open = label.lastIndexOf(QLatin1Char('('));
    const qsizetype close = label.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return {};
    return label.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

PictureDialog::PictureDialog(Dialogs &dialogs, QWidget *parent) : QFileDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("OpenPictureDialog1"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is taken, also one of a file that does not exist.
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filterLabels());
    setWindowTitle(QStringLiteral("Öffnen"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    m_filter = filterLabels().constFirst();

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 1, grid->columnCount(), Qt::AlignTop);

    // Qt's own starting size is narrower than what the dialog asks for.
    resize(size().expandedTo(sizeHint()));

    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    connect(this, &QFileDialog::filterSelected, this, &PictureDialog::applyFilter);
}

QStringList PictureDialog::filterLabels()
{
    return {
        QStringLiteral("Alle Dateien (*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.webp;*.ico;*.emf;*.wmf)"),
        QStringLiteral("JPEG Bilddatei (*.jpg)"),
        QStringLiteral("JPEG Bilddatei (*.jpeg)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Symbole (*.ico)"),
        QStringLiteral("Erweiterte Metadateien (*.emf)"),
        QStringLiteral("Metadateien (*.wmf)"),
    };
}

// The dialog separates the patterns of a filter by blanks only; these labels
// separate them by ";", so the file list gets them one by one.
void PictureDialog::applyFilter(const QString &label)
{
    if (auto *model = findChild<QFileSystemModel *>())
        model->setNameFilters(patternsOf(label));
}

void PictureDialog::showPreview(const QString &path)
{
    m_preview->clear();
    if (!os::isPlainFile(pathBytes(path).c_str()))
        return;
    QImageReader reader(path);
    // A picture no window would show is not decoded for the preview either.
    reader.setAllocationLimit(int(pictures::kMaxDecodedBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > pictures::kMaxDecodedBytes / 4)
        return;
    if (size.width() > kPreviewSide || size.height() > kPreviewSide)
        reader.setScaledSize(size.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (!image.isNull())
        m_preview->setPixmap(QPixmap::fromImage(image));
}

void PictureDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    fitColumns();
}

// The detailed list shows every column whole, each with its whole heading, in
// the room the preview leaves: the dialog widens where the columns need it.
// Done once the layout has placed the list, before the dialog is on screen.
void PictureDialog::fitColumns()
{
    auto *details = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (details == nullptr)
        return;
    QHeaderView *header = details->header();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    const int missing = header->length() - details->viewport()->width();
    if (missing > 0)
        resize(width() + missing, height());
}

std::optional<QString> PictureDialog::choose(const QString &folder)
{
    setDirectory(folder);
    selectNameFilter(m_filter);
    applyFilter(m_filter);
    selectFile(m_fileName);
    m_preview->clear();
    const int result = m_dialogs.execModal(*this);
    // A name typed and confirmed with Enter leaves the completion list open.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); name && name->completer())
        name->completer()->popup()->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    m_filter = selectedNameFilter();
    m_fileName = QFileInfo(files.constFirst()).fileName();
    return files.constFirst();
}
