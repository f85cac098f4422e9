#pragma once
// A scripted prompter for the backup library's message boxes: records every
// message and overwrite question, answers from queues, and passes progress
// notices to a test's callback.
#include "backuplib/kastrel.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

struct ScriptedPrompter : kastrel::Prompter {
    struct Message {
        QString text, title;
        Icon icon;
        Buttons buttons;
    };
    struct Status {
        int line;
        QString text;
        int percent;
    };
    std::vector<Message> messages;
    std::vector<QString> questions;           // overwrite questions asked
    std::vector<Status> statuses;
    std::deque<int> answers;                  // message answers; Ok/Yes when empty
    std::deque<Overwrite> overwriteAnswers;   // overwrite answers; Cancel when empty
    std::function<void(int, const QString&, int)> onStatus;

    int message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        messages.push_back({text, title, icon, buttons});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == YesNo || buttons == YesNoCancel ? AnswerYes : AnswerOk;
    }
    Overwrite overwrite(const QString& text) override {
        questions.push_back(text);
        if (overwriteAnswers.empty())
            return OverwriteCancel;
        const Overwrite a = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return a;
    }
    void status(int line, const QString& text, int percent) override {
        statuses.push_back({line, text, percent});
        if (onStatus)
            onStatus(line, text, percent);
    }
    QStringList texts() const {
        QStringList r;
        for (const auto& m : messages)
            r << m.text;
        return r;
    }
};
