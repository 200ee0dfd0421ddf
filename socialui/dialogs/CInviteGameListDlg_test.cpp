#include "socialui/dialogs/CInviteGameListDlg.h"
