#pragma once
// Lengths of texts as the database counts them: in characters (code points), so that a
// character outside the basic plane, such as an emoji, counts once and not as the two
// UTF-16 units QString holds it in.
#include <QString>

namespace platform {

// The number of characters of the text.
int CharacterCount(const QString& text);

// Whether the text fits a column of `limit` characters. When it does not, the error box
// says so, naming the field and the limit ("ФИО не может быть длиннее 254 символов
// (введено 300)!"), and false is returned: the text is refused, never cut.
bool FitsColumn(const QString& text, int limit, const QString& field);

}  // namespace platform
