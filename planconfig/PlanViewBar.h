#pragma once

#include <QFont>
#include <QWidget>

class Label;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The bar above the plan-view editor's preview grid: the plan view's name,
// the virtual screen of a TV-wall plan view (never shown, but the save reads
// it) and the "Preview" switch that runs the plan view's tour in the grid.
class PlanViewBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewBar(QWidget *parent = nullptr);

    QString planName() const;
    void setPlanName(const QString &name);
    // The selector's current entry; 0 for "Select".
    int currentVScreenId() const;
    // The title says whether a stored plan view is edited or a new one made.
    void setModifying(bool modifying);
    QString title() const;

    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *screenSelector() const { return m_screens; }
    QCheckBox *previewBox() const { return m_preview; }

signals:
    void closePlanviewVideo();
    void startPlanviewPreView();
    void signalCurrentVScreenID(int vscreenId);

public slots:
    void stateChangedSlot(int state);
    // Lists the virtual screens of the plan view's TV wall and selects the
    // first of them; a plain plan view offers only "Select".
    void setCurrentPlanViewId(int planviewId);
    void onSlotScreenCurrentChangedFunc(int index);

private:
    QFont m_font;
    Label *m_title;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QComboBox *m_screens;
    QCheckBox *m_preview;
};
