#pragma once

#include "DictionaryState.h"
#include "DictionaryTableModel.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Dialogs;
class QTimer;

namespace Ui {
class TableWindow;
}

// "Tabelle": the whole dictionary as a table, to find, sort, correct, paste
// into and delete from, with each entry's box and due day beside it. It
// edits its own copy of the dictionary and hands it to the save function it
// is given; the file is written only by "speichern".
class TableWindow : public QDialog
{
    Q_OBJECT

  public:
    // Saves the entries in file order, new ones at the end, and tells which
    // entries of the file were corrected (as the file held them, as they are
    // now); shows its own messages. True when it saved.
    using SaveFunction = std::function<bool(const dic::Dictionary &entriesInFileOrder,
                                            const std::vector<std::pair<wortrec, wortrec>> &corrections)>;

    // Where the entries stand in the journal for the direction asked, and
    // the day that is today.
    struct Standings
    {
        DictionaryTableModel::StandingOf standingOf;
        journal::Day today = 0;
    };

    explicit TableWindow(Dialogs &dialogs, QWidget *parent = nullptr);
    ~TableWindow() override;

    // Shows the dictionary `copy` of the file `fileName` modally; returns
    // when the window closes: true when something was saved meanwhile.
    bool anzeigen(const QString &fileName, dic::Dictionary copy, Standings standings, SaveFunction save);

    // What the window shows, while it is open.
    DictionaryTableModel *model() const { return m_model.get(); }

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private slots:
    void loeschenClick();
    void speichernClick();
    void suchenChanged();

  private:
    void tableKey(QKeyEvent &key, bool &handled);
    void sortByCurrentColumn();
    void copySelection();
    void pasteClipboard();
    void showCount();
    bool mayDiscard();

    Ui::TableWindow *ui;
    Dialogs &m_dialogs;
    std::unique_ptr<DictionaryTableModel> m_model;
    SaveFunction m_save;
    bool m_saved = false;
    // Each letter typed restarts it, so that a search runs once typing
    // pauses and never for a text the next letter changes.
    QTimer *m_findTimer = nullptr;
};
