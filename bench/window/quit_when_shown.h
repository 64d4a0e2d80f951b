#pragma once

// Ends the process as soon as a top-level window has been shown and drawn for the first time,
// so that timing the whole process times the start-up alone.
void quitWhenFirstShown();
