#pragma once

#include <QProgressBar>

// The progress gauge of the quiz: minimum, maximum and progress, and as its
// text the whole percentage of the way from minimum to maximum, rounded down,
// followed by "%". While maximum equals minimum it reads "0%"; Qt's own bar
// would turn into a busy indicator there, so the bar underneath always keeps
// a range of its own. Screen readers read the gauge as its text shows it:
// the percentage, out of 100, and the text itself as its value.
class ProgressGauge : public QProgressBar
{
    Q_OBJECT

  public:
    explicit ProgressGauge(QWidget *parent = nullptr);

    void setBounds(int minimum, int maximum);
    // Kept between minimum and maximum.
    void setProgress(int progress);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    int progress() const { return m_progress; }
    int percentDone() const;

    QString text() const override;

  private:
    void updateBar();

    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
};
