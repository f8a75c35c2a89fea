#pragma once

#include "ZMessageBox.h"

#include <QStringList>

// Answers every ZMessageBox::showMessage with a chosen button while it lives,
// records what was asked, and puts the previous responder back.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = ZMessageBox::Ok)
        : m_answer(answer)
    {
        m_previous = ZMessageBox::setResponder([this](const QString &text, int buttons, const QString &title) {
            texts << text;
            this->buttons << buttons;
            titles << title;
            return m_answer;
        });
    }
    ~MessageBoxRecorder() { ZMessageBox::setResponder(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QStringList texts;
    QList<int> buttons;
    QStringList titles;

private:
    int m_answer;
    ZMessageBox::Responder m_previous;
};
