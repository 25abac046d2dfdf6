#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;

namespace Ui {
class Tloesung;
}

// The solution window: the verdict in the caption and as a face, the whole
// entry asked (both terms, description, picture).
class Tloesung : public QDialog
{
    Q_OBJECT

  public:
    explicit Tloesung(QWidget *parent = nullptr);
    ~Tloesung() override;

    // Fills the window for the entry at daten().pos and shows it modally.
    void anzeigen(bool right);

  public slots:
    // The close box does what "ok" does; there is no way to cancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private slots:
    void okClick();
    void i_picClick();

  private:
    Ui::Tloesung *ui;
};

extern Tloesung *loesung;
