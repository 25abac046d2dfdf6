#include "ProgressGauge.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <cstdint>

namespace {

// The bar underneath counts in steps of its own, so that no range of the
// gauge can overflow it or leave it empty.
constexpr int kBarSteps = 10000;

// Qt would offer the bar's own steps; a screen reader that turned 6666 of
// 10000 into a percentage could say 67 where the gauge shows 66%.
class ProgressGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface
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
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return gauge().text();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return gauge().percentDone(); }
    void setCurrentValue(const QVariant &) override {} // shows progress, takes none
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    const ProgressGauge &gauge() const { return *static_cast<const ProgressGauge *>(widget()); }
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
