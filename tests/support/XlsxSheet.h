#pragma once

// Reads back a written .xlsx: one entry of the zip with libzip, and the cells
// of a sheet from its XML, as the spreadsheet program would see them.

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace XlsxSheet {

// The bytes of one entry; empty with error set when it cannot be read.
inline QByteArray entry(const QString &file, const QString &name, QString *error = nullptr)
{
    int code = 0;
    zip_t *archive = zip_open(file.toLocal8Bit().constData(), ZIP_RDONLY, &code);
    if (!archive) {
        if (error)
            *error = QStringLiteral("cannot open %1 (%2)").arg(file).arg(code);
        return QByteArray();
    }
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        zip_file_t *member = zip_fopen(archive, name.toUtf8().constData(), 0);
        if (member) {
            bytes.resize(int(stat.size));
            const zip_int64_t read = zip_fread(member, bytes.data(), stat.size);
            if (read != zip_int64_t(stat.size))
                bytes.clear();
            zip_fclose(member);
        }
    } else if (error) {
        *error = QStringLiteral("no entry %1").arg(name);
    }
    zip_close(archive);
    return bytes;
}

// The sheet names in workbook order.
inline QStringList sheetNames(const QString &file)
{
    QStringList names;
    QXmlStreamReader xml(entry(file, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

struct Cell
{
    QString type;   // "s" shared string, "inlineStr", "str" formula text, "n" number (also no type)
    QString value;  // the text or the number as written
    bool formula = false;
};

// Cells of sheet n (1-based) by reference ("A1"); shared strings resolved.
inline QMap<QString, Cell> cells(const QString &file, int sheet)
{
    QStringList shared;
    {
        QXmlStreamReader xml(entry(file, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared << QString();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                shared.last() += xml.readElementText();
        }
    }
    QMap<QString, Cell> out;
    QXmlStreamReader xml(entry(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                cell = Cell();
                cell.type = xml.attributes().value(QLatin1String("t")).toString();
                if (cell.type.isEmpty())
                    cell.type = QStringLiteral("n");
            } else if (xml.name() == QLatin1String("f")) {
                cell.formula = true;
            } else if (xml.name() == QLatin1String("v")) {
                const QString v = xml.readElementText();
                cell.value = cell.type == QLatin1String("s") ? shared.value(v.toInt()) : v;
            } else if (xml.name() == QLatin1String("t")) {
                cell.value += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            out.insert(ref, cell);
        }
    }
    return out;
}

// The highest row number that has a cell.
inline int lastRow(const QMap<QString, Cell> &sheet)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    int last = 0;
    for (auto it = sheet.constBegin(); it != sheet.constEnd(); ++it)
        last = qMax(last, digits.match(it.key()).captured(0).toInt());
    return last;
}

} // namespace XlsxSheet
