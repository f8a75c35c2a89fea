#pragma once

#include <QWidget>

class CSearchTree;
class EMapGraphicsView;
class QPushButton;
class QSplitter;
class QVBoxLayout;

// The e-map page: the map view at the left, the device tree to drag channels
// from at the right, and the mode and edit buttons below. It starts in view
// mode; edit mode shows the edit buttons and lets the scene be changed.
class EMapMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EMapMainWidget(QWidget *parent = nullptr);

    EMapGraphicsView *mapView() const { return m_view; }
    CSearchTree *deviceTree() const { return m_tree; }
    QPushButton *viewModeButton() const { return m_viewModeButton; }
    QPushButton *editModeButton() const { return m_editModeButton; }
    QPushButton *deleteDeviceButton() const { return m_deleteDeviceButton; }
    QPushButton *editMapButton() const { return m_editMapButton; }
    QPushButton *deleteMapButton() const { return m_deleteMapButton; }
    QPushButton *addHotzoneButton() const { return m_addHotzoneButton; }
    QPushButton *editHotzoneButton() const { return m_editHotzoneButton; }
    QPushButton *deleteHotzoneButton() const { return m_deleteHotzoneButton; }

public slots:
    void onClickedPreviewMap();
    void onClickedEditMap();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setEditButtonsVisible(bool visible);

    QVBoxLayout *m_layout;
    QSplitter *m_splitter;
    EMapGraphicsView *m_view;
    QWidget *m_sidePanel;
    QWidget *m_buttonBar;
    CSearchTree *m_tree;
    QPushButton *m_viewModeButton;
    QPushButton *m_editModeButton;
    QPushButton *m_deleteDeviceButton;
    QPushButton *m_editMapButton;
    QPushButton *m_deleteMapButton;
    QPushButton *m_addHotzoneButton;
    QPushButton *m_editHotzoneButton;
    QPushButton *m_deleteHotzoneButton;
};
