#pragma once
// Date boxes as the windows use them: DD.MM.YYYY with a drop-down calendar, typed into
// section by section after a click, and one call when the user has finished a date.
#include <functional>

class QDateEdit;

namespace platform {

// Sets the box up: DD.MM.YYYY, a drop-down calendar, and a click in the box selects the day,
// month or year under the mouse, so that digits typed next replace it (a click alone leaves
// a cursor inside a full section, where typed digits would be dropped).
void SetUpDateBox(QDateEdit* box);

// How the user finished with a date.
enum class DateFinish { Enter, Left, Calendar };

// Calls onFinished once per finished date: Enter in the box, the box left (the typed text
// taken first), or the drop-down calendar closed (by mouse or keyboard). Not per keystroke.
void OnDateFinished(QDateEdit* box, std::function<void(DateFinish how)> onFinished);

}  // namespace platform
