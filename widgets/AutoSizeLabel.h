#pragma once

#include <QLabel>

class QEvent;

// The labels of the program's forms (promoted from QLabel in Designer): one
// line, as large as their text, so a label never needs sizing after a new
// text. A label keeps the edge its alignment names, its left edge or, aligned
// right, its right edge, and grows away from it up to its parent's edge,
// where the text is cut off. Only the part of the text that room can show is
// laid out: a text of megabytes shows as quickly as a short one.
class AutoSizeLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit AutoSizeLabel(QWidget *parent = nullptr);

    // Hides QLabel::setText, which is not virtual: the forms and the windows
    // reach their labels through this class, so every text they give is
    // fitted here. A label set to rich text shows its markup whole: the
    // window has cut the text inside to what fits.
    void setText(const QString &text);

  protected:
    void changeEvent(QEvent *event) override;

  private:
    // Pixels from the anchored edge to the parent's far edge.
    int room() const;
    void fitToText();
};
