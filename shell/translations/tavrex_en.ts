<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intell</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClickedLabel</name>
    <message>
        <source>Chose Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture size is larger than 1 M. please select again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolkit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record query,playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time face match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face match history query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time alarm,records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user store &quot;%1&quot; cannot be read (%2).
The program ends and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HCalendarWidget</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Has no enough right!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Right Emap!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create RealMonitorWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EventCenter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create VerifySystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create GateGuard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create QueryRecordWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EventDealwithMainWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create ResourceManege</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create UserManagerTabWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user manual %1 is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user manual %1 could not be opened: no program to show it was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorGroupButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture (*.jpg *.jpeg *.bmp *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZMessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete linked info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
