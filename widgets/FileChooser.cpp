/*
 * Packs each question into a Request and passes it to ask(), which gives it to the installed
 * responder or else opens the matching QFileDialog. The responder is shared by the whole process.
 */
#include "FileChooser.h"

#include <QFileDialog>

#include <utility>

namespace {
FileChooser::Responder &responder()
{
    // Created on first use, so it is ready even for a call made while other static objects are
    // being set up.
    static FileChooser::Responder s_responder;
    return s_responder;
}
} // namespace

QString FileChooser::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                  const QString &filter)
{
    return ask(parent, {Kind::OpenFile, caption, folder, filter});
}

QString FileChooser::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                  const QString &filter)
{
    return ask(parent, {Kind::SaveFile, caption, folder, filter});
}

QString FileChooser::existingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return ask(parent, {Kind::Folder, caption, folder, QString()});
}

FileChooser::Responder FileChooser::setResponder(Responder next)
{
    // The caller should keep the returned responder and install it again afterwards.
    return std::exchange(responder(), std::move(next));
}

QString FileChooser::ask(QWidget *parent, const Request &request)
{
    // Its answer is returned unchanged, and it is not given the parent.
    if (responder())
        return responder()(request);
    switch (request.kind) {
    case Kind::OpenFile:
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
    case Kind::SaveFile:
        return QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter);
    case Kind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    }
    return QString();
}
