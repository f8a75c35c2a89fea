#pragma once

#include "KeyboardKeeper.h"
#include "OutsidePicture.h"

#include <QModelIndex>
#include <QPixmap>
#include <QWidget>

class OutsidePictureLoader;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
class ReadingSign;
class ShadowMargin;

// The dialog in which the operator picks the main window's background: one
// of four built-in skins or a picture of their own. Picking previews at once;
// "save" keeps the choice in config.ini, "cancel" returns to the saved one.
class SkinChooseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SkinChooseWidget(QWidget *parent = nullptr);
    ~SkinChooseWidget() override;

    // Custom skin pictures live in "skin" of the working folder.
    static QString skinFolder();
    // "skin/skinPath" of config.ini, the built-in skin when unset.
    static QString savedSkinPath();
    // The skins the chooser lists: the built-in ones, then the pictures of
    // the skin folder by name.
    static QStringList listedSkinPaths();
    // Applies the saved skin as opening the chooser does, without building
    // it: the built-in skin when the saved one is not listed.
    static void applySavedSkin();

    // Deletes a custom skin: its file, its entry, and the skin in use when it
    // was that one. Built-in skins are refused with a message.
    void deleteSkinItem(QListWidgetItem *item);

    QListWidget *skinList() const { return m_list; }
    ReadingSign *readingSign() const { return m_readingSign; }
    QLabel *deleteLabel() const { return m_deleteLabel; }
    QString chosenPicturePath() const { return m_chosenPath; }
    // A picture the operator chose is read on a picture worker before it is
    // taken; meanwhile only cancel can be used.
    bool isReadingPicture() const;
    // Takes path as the operator's choice of a custom skin.
    void chooseCustomSkin(const QString &path);

public slots:
    void onSlotReviewSkin(QModelIndex index);
    void onSlotCustomSkin();
    void onSlotSaveSkin();
    void onSlotSelCurentSkinStatus();
    void onSlotCancelHandle();
    void onSlotItemDeleteAction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addSkinItem(const QString &name, const QString &path, const QSize &iconSize);
    void iconLoaded(const QString &path, const QImage &image, const QSize &iconSize);
    void customSkinRead(const QString &path, OutsidePicture::Check check, const QImage &, const QByteArray &,
                        const QByteArray &bytes);
    void setReading(bool reading);
    QListWidgetItem *itemUnderCursor() const;
    // Writes the bytes checked of the picture at source into the skin folder
    // and returns the copy's path, or an empty text when that fails.
    QString copyIntoSkinFolder(const QString &source, const QByteArray &bytes) const;
    bool removeSkinFile(const QString &path) const;
    static int savedSkinIndex(const QStringList &paths);
    static void applySkin(const QString &path);

    QLabel *m_titleLabel;
    QLabel *m_separatorLabel;
    QPushButton *m_closeButton;
    QListWidget *m_list;
    QPushButton *m_customButton;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    QLabel *m_deleteLabel;
    QVBoxLayout *m_mainLayout;
    QHBoxLayout *m_titleLayout;
    QHBoxLayout *m_buttonLayout;
    ShadowMargin *m_margin = nullptr;
    QString m_chosenPath;
    OutsidePictureLoader *m_customCheck;
    ReadingSign *m_readingSign;
    KeyboardKeeper m_keyboard{this};
};
