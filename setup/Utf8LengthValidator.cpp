/*
 * Measures the encoded text: a limit of 6 admits two euro signs, not three (9 bytes).
 */
#include "Utf8LengthValidator.h"

Utf8LengthValidator::Utf8LengthValidator(int maxBytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

QValidator::State Utf8LengthValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    return input.toUtf8().size() <= m_maxBytes ? Acceptable : Invalid;
}
