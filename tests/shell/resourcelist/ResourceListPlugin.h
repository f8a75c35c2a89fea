#pragma once

#include <QGenericPlugin>

// Loaded into the client as built (QT_QPA_GENERIC_PLUGINS=tavrexresourcelist
// with QT_PLUGIN_PATH naming the folder above "generic"): while the client's
// application object is made, after every static initialiser of the program
// has run, it writes each resource file the program holds, one path a line,
// to the file TAVREX_RESOURCE_LIST names, and ends the program with code 0.
// The client itself has no switch for this: the check reads the very program
// operators run.
class ResourceListPlugin : public QGenericPlugin
{
    Q_OBJECT
    // QGenericPluginFactoryInterface_iid, written out for moc.
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QGenericPluginFactoryInterface" FILE "resourcelist.json")
public:
    QObject *create(const QString &name, const QString &spec) override;
};
