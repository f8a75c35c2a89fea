#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one way the client asks the operator for a file or a folder. A test
// installs a responder and answers instead of the platform dialog.
class FileChooser
{
public:
    enum class Kind { OpenFile, SaveFile, Folder };

    struct Request
    {
        Kind kind;
        QString caption;
        QString folder;
        QString filter;
    };

    // Returns the chosen path; an empty text when the operator cancelled.
    using Responder = std::function<QString(const Request &request)>;

    static QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter);
    static QString existingFolder(QWidget *parent, const QString &caption, const QString &folder);

    // Installs a responder (an empty one restores the dialogs) and returns the previous one.
    static Responder setResponder(Responder responder);

private:
    static QString ask(QWidget *parent, const Request &request);
};
