#pragma once
#include <functional>

// The normal exit writes the record files after the message loop ends and before any object is
// deleted. Storage registers its containers' write pass here; passes run in registration order.
void AddExitSave(std::function<void()> save);
void RunExitSaves();
