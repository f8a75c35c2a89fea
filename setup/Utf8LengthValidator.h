#pragma once

#include <QValidator>

// Refuses input past a number of UTF-8 bytes, so that a text is never cut
// later to fit its stored field.
class Utf8LengthValidator : public QValidator
{
    Q_OBJECT
public:
    Utf8LengthValidator(int maxBytes, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    int m_maxBytes;
};
