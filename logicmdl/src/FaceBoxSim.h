#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// The face libraries, persons, registered faces, match history and transfer
// tasks of the simulated face-match boxes, keyed by the installation's device
// index so that they outlive a re-login. Records cross the interface as the
// module's byte layouts. Thread-safe.
class FaceBoxSim
{
public:
    static constexpr int kLibrarySize = 716;
    static constexpr int kPersonSize = 1168;
    static constexpr int kResultSize = 1196;
    static constexpr unsigned kFeatureUnits = 512;

    // Progress of a transfer task after a step; done and total 0 mean failure.
    struct Progress
    {
        int code = 0;          // 921 export, 922 import, 923 batch add
        QString devId;
        int handle = 0;
        int done = 0;
        int total = 0;
    };

    int addLibrary(int box, const SimDevice &device, const char *record, char *idOut, int idSize);
    int libraries(int box, const SimDevice &device, char *buffer, int capacity, int *count);
    int modifyLibrary(int box, const SimDevice &device, const char *record);
    int deleteLibrary(int box, const SimDevice &device, const QByteArray &libId);

    int addPerson(int box, const SimDevice &device, const QByteArray &libId, const char *data,
                  char *idOut, int idSize);
    int modifyPerson(int box, const SimDevice &device, const QByteArray &personId, const char *data);
    int deletePerson(int box, const SimDevice &device, const QByteArray &personId);
    int queryPersons(int box, const SimDevice &device, const char *condition, char *buffer,
                     int capacity, int *count);

    int addFaceImage(int box, const SimDevice &device, const QByteArray &personId,
                     const QByteArray &picture, char *idOut, int idSize);
    int writeFaceImage(int box, const SimDevice &device, const QByteArray &faceId,
                       const QString &path, int *size);
    int deleteFaceImage(int box, const SimDevice &device, const QByteArray &faceId);

    int startTask(int code, int box, const SimDevice &device, const QString &devId,
                  const char *request);
    int runTask(int handle, int run);
    QList<Progress> advanceTasks();

    int search(int box, const SimDevice &device, const char *condition, char *results,
               int capacity, int *count);
    // A match result for an alarm, kept in the history; person < 0 is a stranger.
    QByteArray makeResult(int box, const SimDevice &device, int channel, int person);

    void clear();

private:
    struct Box
    {
        QList<QByteArray> libraries;
        QList<QByteArray> persons;
        QHash<QByteArray, QByteArray> pictures;   // face id -> picture bytes
        QList<QByteArray> history;
        int nextLibrary = 100;
        int nextPerson = 1000;
        int nextFace = 1;
        int nextResult = 1;
    };
    struct Task
    {
        int code = 0;
        int box = -1;
        QString devId;
        QByteArray libId;
        QString path;
        int naming = 0;
        bool running = false;
        int done = 0;
        int total = 0;
        QStringList files;
    };

    Box &box(int index, const SimDevice &device);
    QByteArray *findLibrary(Box &b, const QByteArray &libId);
    QByteArray *findPerson(Box &b, const QByteArray &personId);
    void countPersons(Box &b);
    QByteArray newPerson(Box &b, const QByteArray &libId, const char *data);
    QByteArray resultFor(Box &b, const QByteArray *person, int channel, qint64 when);
    bool finishTask(Task &t);

    QMutex m_mutex;
    QHash<int, Box> m_boxes;
    QHash<int, Task> m_tasks;
    int m_nextTask = 1;
};
