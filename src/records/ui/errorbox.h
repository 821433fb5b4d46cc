#pragma once
// The standard error box of the program: an error raised while an event was
// handled is shown with its text under the program's title, and the program
// goes on.
//
// Errors of the database layer name the dataset they come from by its
// internal name ("Kayıt silinemedi (QueryDetail): ..."): right for a log, but
// a word the clerk never sees anywhere else. The box shows the clerk's words
// for the names the program has given (nameForClerk); the text as raised
// goes to the log (standard error), where the detail is kept.
#include <QString>

#include <exception>
#include <functional>

class ErrorBox
{
public:
    static void show(const std::exception &error);

    // Runs `action`; an error it raises is shown instead of leaving through
    // the toolkit's own frames. Returns false when it raised one.
    static bool guard(const std::function<void()> &action);

    // From now on `internalName` ("QueryDetail") reads as `words` ("aile
    // bireyleri") in the texts the box shows. Giving a name again replaces
    // its words.
    static void nameForClerk(const QString &internalName, const QString &words);
    // `text` as the clerk reads it: without the line naming the statement
    // that failed ("Sorgu: ..."), and with every such name replaced: a quoted
    // name ('Query1') becomes the words, a quoted field of it ('Query1.Adi')
    // the field alone, and any other mention of it the words; a text that
    // then begins with a small letter begins with its capital.
    static QString clerkText(const QString &text);
};
