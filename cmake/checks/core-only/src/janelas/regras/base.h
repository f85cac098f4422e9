#pragma once
// A rule kept in the windows' folder, below the rules' folder.
