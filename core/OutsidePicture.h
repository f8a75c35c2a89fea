#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class CpuBudget;

// Pictures from outside: files an operator picks and pictures terminals and
// boxes send. No header tells what a picture costs to decode (progressive
// scans, interlacing, deep colour), so a decode runs only off the window's
// thread (OutsidePictureLoader) and stops inside the decoder once it has
// used its time or read more scans than cameras and phones write. JPEG and
// PNG are decoded with their libraries, BMP here; each is brought down to the
// size it is kept at as its rows are read (libjpeg scales by eighths on its
// own), so a decode never holds a large picture at its own size, and shown
// upright as a JPEG's Exif orientation says. Any other format is refused.
class OutsidePicture
{
public:
    // TooLarge: more than kMaxPixels declared; FileTooLarge: a file of more
    // than kMaxFileBytes; TooMuchMemory: a decode that would hold more than
    // its picture's size and bytes justify, or than all decodes may hold.
    enum Check { Ok, NotAPicture, TooLarge, Incomplete, TooSlow, OnWindowThread, TooMuchMemory, FileTooLarge };

    // The most pixels a picture from outside may declare.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
    // The largest JPEG or PNG file taken: a 16 Mpx PNG of photo content fits.
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
    // The largest BMP file taken, by the most pixels it may declare: their
    // rows at 32 bits, and room for its header, palette and colour profile.
    static constexpr qint64 kMaxBmpFileBytes = kMaxPixels * 4 + 16LL * 1024 * 1024;
    // How far a header is looked through for the picture's size. Cameras and
    // phones write a few MB before a JPEG's frame header at most (metadata,
    // colour profiles, a depth map in extended metadata, each in segments of
    // up to 64 KB); a file that puts more there is no picture.
    static constexpr qint64 kMaxHeaderBytes = 16LL * 1024 * 1024;
    static constexpr int kMaxHeaderSegments = 1024;
    // The thread time a decode may use: a floor, and more for every pixel
    // the picture declares, several times what the costliest ordinary
    // picture per pixel (an interlaced 16-bit PNG, about 90 ns a pixel on a
    // loaded machine under the sanitizers) takes, so that only crafted files
    // meet it. The thread's own clock does not
    // run while it waits for a core, and stretches far less than wall time
    // under load.
    static constexpr int kDecodeFloorCpuMs = 1000;
    static constexpr qint64 kDecodeCpuNsPerPixel = 400;
    // Progressive JPEGs of cameras and phones have at most about a dozen
    // scans; a file with more is refused before it repeats them.
    static constexpr int kMaxJpegScans = 64;
    // The box a face picture is kept in: the guest's stored picture and what
    // goes to a face-match box or a terminal.
    static constexpr int kFaceSide = 1920;

    struct Request
    {
        // The file to read; data is decoded when path is empty.
        QString path;
        QByteArray data;
        // Fitted into (or, with Qt::KeepAspectRatioByExpanding, covering)
        // kept when that is smaller; invalid: the picture's own size. Both
        // as the picture stands, turned as its orientation says.
        QSize kept;
        Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
        bool keepImage = true;
        // Above 0: the result also carries the picture as a JPEG of at most
        // this many bytes, for a device that takes nothing else: the file's
        // own bytes when they are such a JPEG no larger than kept, else the
        // kept picture encoded.
        qint64 jpegWithin = 0;
        // Above 0: the thread time the decode may use, in place of the
        // bound decodeCpuMs() gives for the picture's size.
        int cpuMs = 0;
        // The result also carries the bytes that were checked, for a caller
        // that keeps or copies the picture: never its file read again.
        bool keepBytes = false;
        // An operator waits for this picture in a dialog: its wait for
        // memory is served before those of the cards.
        bool waitedFor = false;
        // Set when the caller no longer wants the result: the decode ends at
        // its next check.
        std::shared_ptr<const std::atomic<bool>> stop;
        // Asked on the decode's thread once its header is read, when the
        // decode is heavy (DecodeMemory::isHeavy), before it holds anything:
        // waits for the worker such a decode may take; false when the
        // decode's budget is stopped meanwhile. None: it goes on at once.
        std::function<bool(const CpuBudget *budget)> heavyTurn;
    };

    struct Result
    {
        Check check = NotAPicture;
        QImage image;
        QByteArray jpeg;
        // With keepBytes, the bytes checked when the check is Ok.
        QByteArray bytes;
    };

    // Refused with OnWindowThread on the application's main thread.
    static Result decode(const Request &request);
    static Check decode(const QString &path, QImage *image, const QSize &kept = QSize(),
                        Qt::AspectRatioMode fit = Qt::KeepAspectRatio);
    static Check decodeData(const QByteArray &data, QImage *image, const QSize &kept = QSize(),
                            Qt::AspectRatioMode fit = Qt::KeepAspectRatio);

    // The header alone, off the window's thread (refused there with
    // OnWindowThread): a picture of a format this reads, declaring at most
    // kMaxPixels, of the size it is shown at (turned as its orientation
    // says). Nothing is decoded, so Ok does not tell that the picture is
    // whole; no more than kMaxHeaderBytes of the file are read.
    static Check readHeader(const QString &path, QSize *size = nullptr);
    // The format of bytes a worker checked, by their first bytes alone:
    // "jpeg", "png" or "bmp"; empty for any other.
    static QString formatName(const QByteArray &bytes);
    // Whether a picture a device wrote is there to be shown: a regular file
    // with bytes, by its entry in the folder alone, so on any thread. Whether
    // it is a picture is the worker's answer where it is shown.
    static bool isOnDisk(const QString &path);

    // The thread time a decode of a picture of that many pixels may use.
    static int decodeCpuMs(qint64 pixels);

    // What an operator is told when a picture is refused.
    static QString refusalText(Check check);
};
