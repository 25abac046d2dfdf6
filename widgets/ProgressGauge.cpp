#include "ProgressGauge.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <cstdint>

namespace {

// The bar underneath counts in steps of its own, so that no range of the
// gauge can overflow it or leave it empty.
constexpr int kBarSteps = 10000;

// Qt would offer only the bar's own steps; a screen reader that turned 6666
// of 10000 into a percentage could say 67 where the gauge shows 66%. The
// gauge offers its percentage as its value, out of 100, and its text "66%"
// as read-only text.
class ProgressGaugeAccessible : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface
{
  public:
    explicit ProgressGaugeAccessible(ProgressGauge *gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return gauge().percentDone(); }
    void setCurrentValue(const QVariant &) override {} // shows progress, takes none
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface: the text as shown, without caret or selection.
    QString text(int startOffset, int endOffset) const override
    {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    const ProgressGauge &gauge() const { return *static_cast<const ProgressGauge *>(widget()); }
    QString shown() const { return gauge().text(); }
};

QAccessibleInterface *accessibleProgressGauge(const QString &className, QObject *object)
{
    if (className == QLatin1String(ProgressGauge::staticMetaObject.className()))
        return new ProgressGaugeAccessible(static_cast<ProgressGauge *>(object));
    return nullptr;
}

} // namespace

ProgressGauge::ProgressGauge(QWidget *parent) : QProgressBar(parent)
{
    QAccessible::installFactory(accessibleProgressGauge); // once; later calls are ignored
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    QProgressBar::setRange(0, kBarSteps);
    updateBar();
}

void ProgressGauge::setBounds(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    setProgress(m_progress);
}

void ProgressGauge::setProgress(int progress)
{
    m_progress = m_max >= m_min ? std::clamp(progress, m_min, m_max) : m_min;
    updateBar();
}

int ProgressGauge::percentDone() const
{
    const std::int64_t span = static_cast<std::int64_t>(m_max) - m_min;
    if (span <= 0)
        return 0;
    const std::int64_t done = static_cast<std::int64_t>(m_progress) - m_min;
    return static_cast<int>(done * 100 / span);
}

QString ProgressGauge::text() const
{
    return QString::number(percentDone()) + QLatin1Char('%');
}

void ProgressGauge::updateBar()
{
    const std::int64_t span = static_cast<std::int64_t>(m_max) - m_min;
    const std::int64_t done = static_cast<std::int64_t>(m_progress) - m_min;
    setValue(span <= 0 ? 0 : static_cast<int>(done * kBarSteps / span));
    update(); // the text may change while the bar's value does not
}
