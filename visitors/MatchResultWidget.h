#pragma once

#include "OutsidePicture.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

struct PersonDBInfo;
class OutsidePictureLoader;
class PersonalInfoWidget;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The outcome of a comparison: the guest's registered picture, the guest's
// card and the result line.
class MatchResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MatchResultWidget(QWidget *parent = nullptr);

    void clearPersonInfo();
    void showPersonInfo(const PersonDBInfo *person);
    void setMemoText(const QString &text);
    // The guest's stored picture, read on a picture worker no larger than
    // the panel can show it; the placeholder shows meanwhile and stays when
    // it is refused, never the last guest's picture.
    void setLibraryPicture(const QString &path);
    // A pass shows in green, a refusal (no match, unknown or barred guest)
    // in red: the operator must let the guest through by hand.
    enum class Outcome { Pass, Refusal };
    void setResultText(const QString &text, Outcome outcome = Outcome::Pass);

    PersonalInfoWidget *personCard() const { return m_card; }
    QLabel *pictureLabel() const { return m_picture; }
    QLabel *resultLabel() const { return m_result; }
    const QPixmap &libraryPicture() const { return m_library; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLibraryPicture();
    void libraryPictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);

    QFont m_font;
    QPixmap m_library;
    QLabel *m_caption;
    QLabel *m_picture;
    PersonalInfoWidget *m_card;
    QLabel *m_result;
    QHBoxLayout *m_row1;
    QHBoxLayout *m_row2;
    QHBoxLayout *m_row3;
    QVBoxLayout *m_layout;
    OutsidePictureLoader *m_loader;
};
