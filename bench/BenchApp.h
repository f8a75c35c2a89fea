#pragma once

// The application a benchmark program runs in: offscreen unless the caller
// chose a platform, in a temporary working folder of its own.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

namespace BenchAppDetail {

struct OffscreenByDefault
{
    OffscreenByDefault()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

} // namespace BenchAppDetail

// App is QApplication or QCoreApplication.
template <class App>
class BenchApp : private BenchAppDetail::OffscreenByDefault
{
public:
    BenchApp(int &argc, char **argv)
        : m_app(argc, argv)
    {
        QDir::setCurrent(m_dir.path());
    }

private:
    App m_app;
    QTemporaryDir m_dir;
};
