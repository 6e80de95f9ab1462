// Stands first on the include path of the core libraries (QtCore and QtSql only): a widget or GUI
// header included there stops the build. Move the code that needs it to the forms library.
#error "a core library (QtCore and QtSql only) includes a Qt Widgets or Qt Gui header"
