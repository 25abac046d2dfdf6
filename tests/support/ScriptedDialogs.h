#pragma once

#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

// Answers every modal thing of the windows without showing it, and records
// what was asked. A test hands it to the windows it builds.
class ScriptedDialogs : public Dialogs
{
  public:
    struct Shown
    {
        QString kind; // "warning", "information", "confirm", "ask", "error", "prompt", "openFile", "saveFile"
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<bool> confirmAnswers;                       // default: Ja
    std::deque<bool> askAnswers;                           // default: the first button
    std::deque<std::optional<QString>> promptAnswers;      // default: cancelled
    std::deque<std::optional<QString>> openFileAnswers;    // default: cancelled
    std::deque<std::optional<SaveChoice>> saveFileAnswers; // default: cancelled
    // Runs while a window is "modal"; the window is shown meanwhile and
    // hidden afterwards. Without a handler the window just closes again.
    std::deque<std::function<int(QDialog &)>> modalHandlers;
    std::function<int(QDialog &)> defaultModalHandler;
    // When set, information boxes are also shown for real, each closed as
    // soon as it is up; where each stood on the screen is kept.
    bool showInformationBoxes = false;
    std::vector<QRect> informationBoxes;

    void warning(QWidget *, const QString &text) override
    {
        shown.push_back({QStringLiteral("warning"), text});
    }
    void information(QWidget *parent, const QString &text) override
    {
        shown.push_back({QStringLiteral("information"), text});
        if (!showInformationBoxes)
            return;
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                informationBoxes.push_back(box->frameGeometry());
                box->accept();
            }
        });
        Dialogs::information(parent, text);
    }
    bool confirm(QWidget *, const QString &text) override
    {
        shown.push_back({QStringLiteral("confirm"), text});
        if (confirmAnswers.empty())
            return true;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    // Recorded as "text|yes|no".
    bool ask(QWidget *, const QString &text, const QString &yes, const QString &no) override
    {
        shown.push_back({QStringLiteral("ask"), text + QLatin1Char('|') + yes + QLatin1Char('|') + no});
        if (askAnswers.empty())
            return true;
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }
    void error(QWidget *, const QString &text) override { shown.push_back({QStringLiteral("error"), text}); }
    std::optional<QString> prompt(QWidget *, const QString &title, const QString &label,
                                  const QString &preset, int) override
    {
        shown.push_back(
            {QStringLiteral("prompt"), title + QLatin1Char('|') + label + QLatin1Char('|') + preset});
        if (promptAnswers.empty())
            return std::nullopt;
        auto answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
    }
    std::optional<QString> openFile(QWidget *, const QString &title, const QStringList &filters) override
    {
        shown.push_back(
            {QStringLiteral("openFile"), title + QLatin1Char('|') + filters.join(QLatin1Char('|'))});
        if (openFileAnswers.empty())
            return std::nullopt;
        auto answer = openFileAnswers.front();
        openFileAnswers.pop_front();
        return answer;
    }
    std::optional<SaveChoice> saveFile(QWidget *, const QString &title, const QString &proposed,
                                       const QStringList &filters) override
    {
        shown.push_back({QStringLiteral("saveFile"), title + QLatin1Char('|') + proposed + QLatin1Char('|') +
                                                         filters.join(QLatin1Char('|'))});
        if (saveFileAnswers.empty())
            return std::nullopt;
        auto answer = saveFileAnswers.front();
        saveFileAnswers.pop_front();
        return answer;
    }
    int execModal(QDialog &window) override
    {
        window.show();
        int result = QDialog::Rejected;
        if (!modalHandlers.empty()) {
            auto handler = std::move(modalHandlers.front());
            modalHandlers.pop_front();
            result = handler(window);
        } else if (defaultModalHandler) {
            result = defaultModalHandler(window);
        }
        window.hide();
        return result;
    }

    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const auto &s : shown) {
            if (s.kind == kind)
                out << s.text;
        }
        return out;
    }
};
