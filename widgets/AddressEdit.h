#pragma once

#include <QLineEdit>

// A box for an IPv4 address in four parts of up to three digits; a typed dot
// moves on to the next part. A click past what is typed puts the caret right
// after it, so that typing goes on with the address wherever the click lands
// (the mask alone keeps the caret where the pointer lands, and an address
// typed there starts in a later part).
class AddressEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AddressEdit(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The position after the last typed digit; 0 for an empty box.
    int typedEnd() const;
};
