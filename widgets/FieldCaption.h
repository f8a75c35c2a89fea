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
    // Puts a red asterisk, a label of its own named "requiredMark", in the
    // caption's indent before its text; the text stays as it was.
    static void markRequired(QLabel *label);
    // The asterisk's red on white reads at more than 7:1.
    static constexpr const char *kMarkColour = "#c00000";
};
