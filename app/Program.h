#pragma once
// The program block: the windows and the data module, created once in their order, then the message
// loop until the main window closes; and the program's start on the desktop around it.
#include <functional>
#include <string>

namespace zorvy {

class TData;
class TFrdatamodify;
class TFrbianma;
class TFrbw;
class TFrfx;
class TFrgw;
class TFrhelp;
class TFrmain;
class TFrqw;
class TFrSw;
class TFrsww;
class TFrtb;
class TFrTjshezhi;
class TFrww;

// One per window class, set by CreateWindows and never cleared; a window a later version brings stays
// nullptr, and Data stays nullptr when the draw database cannot be opened.
extern TFrmain* Frmain;
extern TData* Data;
extern TFrTjshezhi* FrTjshezhi;
extern TFrfx* Frfx;
extern TFrbianma* Frbianma;
extern TFrgw* Frgw;
extern TFrSw* FrSw;
extern TFrbw* Frbw;
extern TFrqw* Frqw;
extern TFrww* Frww;
extern TFrsww* Frsww;
extern TFrtb* Frtb;
extern TFrdatamodify* Frdatamodify;
extern TFrhelp* Frhelp;
// True when the data module could not be made because the draw database file is damaged.
extern bool DrawDatabaseDamaged;

// Makes the data module when there is none yet (start-up, or the last try, could not open the draw
// database), and gives the windows made meanwhile its data sources; true when it was made just now,
// false when it was there. Raises why it still cannot be made, with DrawDatabaseDamaged set.
bool OpenDataModule();

// Creates the main window, the data module, the condition assistant, the analysis window and its trend
// windows, the data-maintenance window and the help window, in this order (the forms unit must be initialised).
// A data module that fails is reported through the main window, which opens all the same. First the
// scheme folder loses the temporary files of saves whose process was killed.
void CreateWindows();
// Sets every window variable back to nullptr once the forms unit has freed the windows, so that the
// program block can run again in the same process (tests, benchmarks).
void ForgetWindows();
// The whole program: CreateWindows, then the message loop until the main window closes.
int RunProgram();
// The program on the desktop: the display opened (raising EOutOfResources without one), each termination
// signal made to cut short a wait on a database server that stopped answering, the forms and control
// units started, the application named; then `run` (RunProgram for the program itself), after which
// they are finished in reverse order. Answers what `run` answers.
int RunOnDesktop(const std::string& exeName, const std::function<int()>& run);

} // namespace zorvy
