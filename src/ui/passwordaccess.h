#pragma once

class QAccessibleEvent;
class QObject;

// A text field that masks what is typed (the owner's password, the dashboard token, the access
// secret) as assistive technologies meet it. Qt Quick's own element for a text field hands out
// the typed text through its value and text interface whatever the field shows, and the field
// itself tells every change with the typed characters; any program on the accessibility bus
// could read them. Here such a field is an element that exposes only what the screen shows: its
// name, and as text and value one mask character per typed one (nothing for a field that shows
// nothing); its text changes are passed on with the same masks.
namespace PasswordAccess {

// Installs the element for masked fields; once per process, after Qt Quick's own.
void install();

// True for a text field that masks what is typed, as it is set now.
bool masked(const QObject* object);

// Hands `event` to `deliver` as a reader may be told it: a text or value change of a masked
// field goes on as a copy carrying masks in place of the typed characters; every other event
// goes on unchanged.
void pass(QAccessibleEvent* event, void (*deliver)(QAccessibleEvent*));

} // namespace PasswordAccess
