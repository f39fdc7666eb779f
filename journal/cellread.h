// Cell texts read as the values they show, for sorting: a text that does not
// read counts as empty, each on its own, so every order stays a true order.
#pragma once

class Date;
class Account;

Date CellDate(const char* text);
Account CellAccount(const char* text);
