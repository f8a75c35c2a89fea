#pragma once

#include <QObject>
#include <QString>

class QSettings;

// Typed access to "config.ini" in the working folder. Every accessor opens the
// file afresh, so it sees what any other writer stored last; no value is kept.
class GlobalDataCenter : public QObject
{
    Q_OBJECT
public:
    static GlobalDataCenter *instance();
    static void release();

    void getSysLang(int &lang);

    // The config.ini every accessor opens; created owner-only when missing.
    static QString configPath();

private:
    GlobalDataCenter();
    ~GlobalDataCenter() override;
};
