#pragma once

#include "FileChooser.h"

#include <QList>

// Answers every file or folder chooser with one path while it lives and keeps
// the requests; puts the previous responder back.
class FileChooserAnswer
{
public:
    explicit FileChooserAnswer(const QString &answer)
        : m_answer(answer)
    {
        m_previous = FileChooser::setResponder([this](const FileChooser::Request &request) {
            requests << request;
            return m_answer;
        });
    }
    ~FileChooserAnswer() { FileChooser::setResponder(m_previous); }
    FileChooserAnswer(const FileChooserAnswer &) = delete;
    FileChooserAnswer &operator=(const FileChooserAnswer &) = delete;

    QList<FileChooser::Request> requests;

private:
    QString m_answer;
    FileChooser::Responder m_previous;
};
