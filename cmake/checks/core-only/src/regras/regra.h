#pragma once
// A rule's header: includes nothing of the folders above.
