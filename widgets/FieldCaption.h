#pragma once

#include <QString>

class QLabel;

// The caption of a form field ("Name:", "姓名:") and what is made from it: the
// field's name in a message, and the mark of a field that must be filled.
class FieldCaption
{
public:
    // The caption without its closing colon, as a message names the field.
    static QString name(const QString &caption);
    // Shows a red asterisk before the label's caption; the label keeps the
    // caption as its accessible name.
    static void markRequired(QLabel *label);
    // The asterisk's red on white reads at more than 7:1.
    static constexpr const char *kMarkColour = "#c00000";
};
