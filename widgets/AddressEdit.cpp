/*
 * Masks the input to four dotted groups and, after a click that selects nothing, pulls the caret
 * back to the typed text.
 */
#include "AddressEdit.h"

#include <QMouseEvent>

AddressEdit::AddressEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000.000.000.000"));
}

int AddressEdit::typedEnd() const
{
    // The displayed text includes the mask's dots and blanks, so the scan runs from the right:
    // with only 192.168 typed it returns 7.
    const QString shown = displayText();
    for (int i = shown.size() - 1; i >= 0; --i) {
        if (shown.at(i).isDigit())
            return i + 1;
    }
    return 0;
}

void AddressEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (!hasSelectedText() && cursorPosition() > typedEnd())
        setCursorPosition(typedEnd());
}
