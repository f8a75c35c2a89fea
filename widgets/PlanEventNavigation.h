#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The step column of a wizard: up to three step captions, the current one
// highlighted. The captions only show where the wizard is; clicking them
// changes nothing.
class PlanEventNavigation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 144;
    // Room beside a step text: the 2-pixel marks and some air.
    static constexpr int kTextMargin = 20;

    explicit PlanEventNavigation(QWidget *parent = nullptr);

    void setStepOne();
    void setStepTwo();
    void setStepThree();
    // All captions inactive and hidden, for a wizard that names its own steps.
    void hideSteps();
    // Steps 0 to 2 only: sets that caption and shows it.
    void setStepText(int step, const QString &text);

    QPushButton *stepButton(int step) const { return m_steps[step]; }
    int activeStep() const;
    static QString activeStyle();
    static QString inactiveStyle();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void highlight(int step);
    // A button reads "&" as the mark of a shortcut; the steps show it as typed.
    static QString buttonText(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

    QPushButton *m_steps[3];
    QString m_activeStyle;
    QString m_inactiveStyle;
};
