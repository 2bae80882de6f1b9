// Role of a cell grid and of the table that edits it; the role fixes the grid's shape.
#ifndef JLPATCHBAYEDITORWIDGETROLE_H
#define JLPATCHBAYEDITORWIDGETROLE_H

enum class JLPatchbayEditorWidgetRole : int {
    RolePatchbay = 0,
    RoleNotesTopBottom = 1,
    RoleNotesLeftRight = 2,
};

#endif // JLPATCHBAYEDITORWIDGETROLE_H
