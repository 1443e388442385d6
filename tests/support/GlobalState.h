#pragma once
// The module globalStuff back at its start values, as a fresh run has it:
// every test that touches the module's state starts from here. The values
// mirror the definitions in src/store/globalStuff.cpp; a state added there
// is added here.

void ResetGlobalStuff();
