#pragma once

#include <QWidget>

class CPicLabel;
class DEVICENOTICE;
class QLabel;
struct FaceAlarmEntry;

// One match card: the registered face beside the captured one, with the
// person's data, the similarity or the stranger count, the device, the time
// of detection and the temperature.
class FaceMatchResult : public QWidget
{
    Q_OBJECT
public:
    // Two pictures high: the least a card takes.
    static constexpr int kCardHeight = 62;

    explicit FaceMatchResult(QWidget *parent = nullptr);
    ~FaceMatchResult() override;

    // A notice without its result block fills nothing.
    void setResult(const DEVICENOTICE *notice, bool isMatch);
    void setResult(const FaceAlarmEntry &alarm, bool isMatch);

    QString libraryPicture() const;
    QString capturedPicture() const;
    QString nameText() const;
    QString sexText() const;
    QString scoreText() const;
    QString idText() const;
    QString deviceText() const;
    QString timeText() const;
    QString temperatureText() const;

    // The card grows to its lines: the height every text needs at that
    // width, never below the card's usual height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the pictures and texts for that width; the height they take.
    int arrange(int width, bool apply) const;

    CPicLabel *m_library;
    CPicLabel *m_captured;
    QLabel *m_device;
    QLabel *m_time;
    QLabel *m_name;
    QLabel *m_sex;
    QLabel *m_score;
    QLabel *m_temperature;
    QLabel *m_id;
};
