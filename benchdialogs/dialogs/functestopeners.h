#pragma once

class QWidget;

// The stability and interference tests that the performance-test dialog
// opens, each run modally over parent.
void RunCommStabTest(QWidget* parent);   // dialog 138, interface stability
void RunLocationTest(QWidget* parent);   // dialog 140, location stability
void RunDistTestItem(QWidget* parent);   // dialog 142, interference items
