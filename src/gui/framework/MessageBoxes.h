#pragma once

#include <exception>

class QWidget;

// Routes the error types' alerts to modal critical message boxes; installed
// once the Qt application exists.
void install_message_box_alerts();

// The box for errors that are not of the program's own types.
void exception_message_box(const std::exception& error, QWidget* parent = nullptr);
