#include "ProgressGauge.h"

#include <algorithm>
#include <cstdint>

namespace {
// The bar underneath counts in steps of its own, so that no range of the
// gauge can overflow it or leave it empty.
constexpr int kBarSteps = 10000;
} // namespace

ProgressGauge::ProgressGauge(QWidget *parent) : QProgressBar(parent)
{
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
