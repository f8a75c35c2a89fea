#pragma once

#include <QWidget>

class PushButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The title bar of a collapsible section of a search form. The toggle's text
// is the state: ">" expanded, "<" collapsed.
class ContentTitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContentTitleWidget(QWidget *parent = nullptr);
    ~ContentTitleWidget() override;

    // Changes the look only; emits nothing.
    void setExpanded(bool expanded);
    bool isExpanded() const;
    QLabel *titleLabel() const { return m_title; }

signals:
    void ExpandContent();
    void CollapseContent();

public slots:
    void toggleButtonClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QHBoxLayout *m_titleLayout;
    QWidget *m_titleBar;
    QLabel *m_title;
    PushButton *m_toggle;
};
