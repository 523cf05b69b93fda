#pragma once

#include "nelvox/platform/forms/form.h"

#include <string_view>

// Where forms appear. None of these changes a form's size.
namespace nelvox {

void centerOnScreen(Form& form);
void centerOver(Form& form, const Form& other);

/// Moves the form to where the title bar last saw it, and answers whether a position was stored. Raises an
/// error for one that is not two numbers.
bool restorePosition(Form& form, std::string_view application);

} // namespace nelvox
