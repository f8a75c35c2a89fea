#pragma once

#include <QObject>
#include <QSqlDatabase>

// "db_viewplan.db": plan views, their channel bindings and their places on TV
// walls. Not a singleton: every holder makes its own object, all on the one
// connection "planview_connect_2".
class PlanViewDatabase : public QObject
{
    Q_OBJECT
public:
    explicit PlanViewDatabase(QObject *parent = nullptr);
    ~PlanViewDatabase() override;

    bool openDatabase();
    void close();

    // Deletes every binding of the device, in every plan view.
    void deleteChannelBindsByDevice(int deviceId);

private:
    QSqlDatabase m_db;
};
