/*
 * Builds the rates in layers: built-in defaults, zeroed if the environment asks for it, then the
 * values of an optional JSON file. A missing file is no error.
 */
#include "FerolaRates.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

constexpr char FerolaRates::kFileName[];

bool FerolaRates::ratesOff()
{
    return qEnvironmentVariable("TAVREX_STANDIN_RATES") == QLatin1String("none");
}

FerolaRates FerolaRates::defaults()
{
    FerolaRates rates;
    if (ratesOff()) {
        rates.passIntervalMs = 0;
        rates.strangerPercent = 0;
    }
    return rates;
}

FerolaRates FerolaRates::load(const QString &folder, QString *error)
{
    FerolaRates rates = defaults();
    QFile file(QDir(folder).filePath(QString::fromLatin1(kFileName)));
    if (!file.exists())
        return rates;
    QJsonParseError pe;
    // A file that cannot be opened yields an empty document and so ends in the same error as
    // malformed JSON.
    const QJsonDocument doc = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &pe)
                                                             : QJsonDocument();
    if (!doc.isObject()) {
        if (error)
            *error = file.fileName() + QStringLiteral(": not a JSON object");
        return rates;
    }
    const QJsonObject root = doc.object();
    // A missing or non-numeric key keeps the default, and a given one wins even over "none";
    // out-of-range values are clamped, so a strangerPercent of 150 becomes 100.
    rates.passIntervalMs = qMax(0, root.value(QStringLiteral("passIntervalMs")).toInt(rates.passIntervalMs));
    rates.strangerPercent = qBound(0, root.value(QStringLiteral("strangerPercent")).toInt(rates.strangerPercent), 100);
    return rates;
}
