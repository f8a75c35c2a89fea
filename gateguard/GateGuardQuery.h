#pragma once

#include <QWidget>

class GateSearchRightWidget;
class SearchCondLeftWidget;

// The "GateGuard Query" tab: the condition on the left, the pass records a
// terminal keeps on the right.
class GateGuardQuery : public QWidget
{
    Q_OBJECT
public:
    explicit GateGuardQuery(QWidget *parent = nullptr);
    ~GateGuardQuery() override;

    SearchCondLeftWidget *conditionPane() const { return m_condition; }
    GateSearchRightWidget *resultPane() const { return m_result; }

private:
    SearchCondLeftWidget *m_condition;
    GateSearchRightWidget *m_result;
};
